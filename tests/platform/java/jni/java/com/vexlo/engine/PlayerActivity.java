package com.vexlo.engine;

import android.app.Activity;
import com.vexlo.test.PluginScript;

/**
 * The engine's player activity as the device has it: it is the current activity from its creation
 * to its destruction. Named "activity#N", N counting the activities made since the script's reset.
 */
public class PlayerActivity extends Activity {
  public static PlayerActivity currentActivity;

  private final String name = "activity#" + PluginScript.nextActivity();

  public void onCreate() {
    currentActivity = this;
  }

  public void onDestroy() {
    if (currentActivity == this) currentActivity = null;
  }

  @Override
  public String toString() {
    return name;
  }
}
